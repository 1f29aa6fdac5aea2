/*
 * Ties libcurl's global setup to an object's lifetime, cleaning up only after a successful init.
 */
#include "platform/http/curl_global.h"

#include <curl/curl.h>

namespace velmora::platform {

CurlGlobal::CurlGlobal() : ok_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}

CurlGlobal::~CurlGlobal() {
  if (ok_) curl_global_cleanup();
}

}  // namespace velmora::platform
