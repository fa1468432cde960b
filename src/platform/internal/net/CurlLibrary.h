#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// The libcurl calls the network thread makes. The library brings some thirty more (TLS,
// Kerberos, LDAP, SSH) and an offline run needs none of them, so it is opened with the first
// request, not by the loader at launch.
struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_global_cleanup) global_cleanup;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_cleanup) multi_cleanup;

  // Opened on the first call, from any thread; nullptr, with the reason in `error`, when the
  // library is missing or lacks a call.
  static const CurlLibrary* Get(std::string& error);
};

}  // namespace engine
