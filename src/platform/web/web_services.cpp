/*
 * Hands pictures and addresses to the page, which returns nothing, so success here means only that
 * the call was made. Outcomes, including the refusal of an empty picture, go through answers_
 * together with the callback.
 */
#include "platform/web/web_services.h"

extern "C" {
void velmora_web_download(const std::uint8_t* bytes, int length, const char* name, const char* type);
void velmora_web_print(const std::uint8_t* bytes, int length);
void velmora_web_open(const char* url);
}

namespace velmora::platform {

void DownloadSaveDialog::save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) {
  if (bytes.empty()) return answers_.tell({false, {}, "no picture"}, std::move(done));
  // A JPEG starts with FF D8 FF. The test picks the download's type and also decides whether the
  // album keeps the picture: other data is downloaded only.
  const bool jpeg = bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
  velmora_web_download(bytes.data(), int(bytes.size()), proposedName.c_str(),
                       jpeg ? "image/jpeg" : "application/octet-stream");
  if (album_ && jpeg) album_->keep(bytes);
  answers_.tell({true, proposedName, {}}, std::move(done));
}

void BrowserPrintJob::start(std::vector<std::uint8_t> jpeg, Done done) {
  if (jpeg.empty()) return answers_.tell({false, 0}, std::move(done));
  velmora_web_print(jpeg.data(), int(jpeg.size()));
  answers_.tell({true, 0}, std::move(done));
}

std::function<bool(const std::string&)> newTabLauncher() {
  return [](const std::string& address) {
    velmora_web_open(address.c_str());
    return true;
  };
}

}  // namespace velmora::platform
