#include "net/CurlLibrary.h"

#include "core/SharedLibrary.h"

namespace engine {

const CurlLibrary* CurlLibrary::Get(std::string& error) {
  static std::string failure;
  static const CurlLibrary* loaded = []() -> const CurlLibrary* {
    static CurlLibrary c;
    SharedLibrary lib;
    std::string& e = failure;
    const bool ok =
        lib.Open(BRICKSHOT_CURL_LIBRARY, e) && lib.Find(c.global_init, "curl_global_init", e) &&
        lib.Find(c.global_cleanup, "curl_global_cleanup", e) && lib.Find(c.easy_init, "curl_easy_init", e) &&
        lib.Find(c.easy_setopt, "curl_easy_setopt", e) && lib.Find(c.easy_getinfo, "curl_easy_getinfo", e) &&
        lib.Find(c.easy_strerror, "curl_easy_strerror", e) &&
        lib.Find(c.easy_cleanup, "curl_easy_cleanup", e) &&
        lib.Find(c.slist_append, "curl_slist_append", e) &&
        lib.Find(c.slist_free_all, "curl_slist_free_all", e) &&
        lib.Find(c.multi_init, "curl_multi_init", e) &&
        lib.Find(c.multi_add_handle, "curl_multi_add_handle", e) &&
        lib.Find(c.multi_remove_handle, "curl_multi_remove_handle", e) &&
        lib.Find(c.multi_perform, "curl_multi_perform", e) &&
        lib.Find(c.multi_info_read, "curl_multi_info_read", e) &&
        lib.Find(c.multi_poll, "curl_multi_poll", e) && lib.Find(c.multi_wakeup, "curl_multi_wakeup", e) &&
        lib.Find(c.multi_cleanup, "curl_multi_cleanup", e);
    return ok ? &c : nullptr;
  }();
  if (!loaded) error = failure;
  return loaded;
}

}  // namespace engine
