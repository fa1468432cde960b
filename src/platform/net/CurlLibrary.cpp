/*
 * Looks up the libcurl functions the network code uses by name at run time, so a build without the
 * library still starts and reports its absence as an error text.
 */
#include "net/CurlLibrary.h"

#include "core/SharedLibrary.h"

namespace engine {

const CurlLibrary* CurlLibrary::Get(std::string& error) {
  return LoadedOnce<CurlLibrary>(error, [](SharedLibrary& l, CurlLibrary& c, std::string& e) {
    // The chain stops at the first name that fails, so one missing function fails the whole load
    // and leaves the later pointers unset. A new member needs its own Find here before anything
    // calls through it.
    return l.Open(BRICKSHOT_CURL_LIBRARY, e) && l.Find(c.global_init, "curl_global_init", e) &&
           l.Find(c.global_cleanup, "curl_global_cleanup", e) && l.Find(c.easy_init, "curl_easy_init", e) &&
           l.Find(c.easy_setopt, "curl_easy_setopt", e) && l.Find(c.easy_getinfo, "curl_easy_getinfo", e) &&
           l.Find(c.easy_strerror, "curl_easy_strerror", e) &&
           l.Find(c.easy_cleanup, "curl_easy_cleanup", e) && l.Find(c.slist_append, "curl_slist_append", e) &&
           l.Find(c.slist_free_all, "curl_slist_free_all", e) && l.Find(c.multi_init, "curl_multi_init", e) &&
           l.Find(c.multi_add_handle, "curl_multi_add_handle", e) &&
           l.Find(c.multi_remove_handle, "curl_multi_remove_handle", e) &&
           l.Find(c.multi_perform, "curl_multi_perform", e) &&
           l.Find(c.multi_info_read, "curl_multi_info_read", e) &&
           l.Find(c.multi_poll, "curl_multi_poll", e) && l.Find(c.multi_wakeup, "curl_multi_wakeup", e) &&
           l.Find(c.multi_cleanup, "curl_multi_cleanup", e);
  });
}

}  // namespace engine
