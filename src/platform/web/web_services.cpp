/*
 * Hands pictures and addresses to the browser; the imported functions return nothing, so true
 * means the request was passed on, not that the user saved or printed.
 */
#include "platform/web/web_services.h"

extern "C" {
void velmora_web_download(const std::uint8_t* bytes, int length, const char* name, const char* type);
void velmora_web_print(const std::uint8_t* bytes, int length);
void velmora_web_open(const char* url);
}

namespace velmora::platform {

bool DownloadSaveDialog::save(const std::vector<std::uint8_t>& bytes, const std::string& proposedName) {
  if (bytes.empty()) return false;
  // A JPEG begins FF D8 FF. The size test comes first so that short data is never read past its
  // end.
  const bool jpeg = bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
  velmora_web_download(bytes.data(), int(bytes.size()), proposedName.c_str(),
                       jpeg ? "image/jpeg" : "application/octet-stream");
  return true;
}

bool BrowserPrintJob::start(const std::vector<std::uint8_t>& jpeg) {
  if (jpeg.empty()) return false;
  velmora_web_print(jpeg.data(), int(jpeg.size()));
  return true;
}

std::function<bool(const std::string&)> newTabLauncher() {
  return [](const std::string& address) {
    velmora_web_open(address.c_str());
    return true;
  };
}

}  // namespace velmora::platform
