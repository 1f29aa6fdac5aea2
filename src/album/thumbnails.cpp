#include "album/thumbnails.h"

#include <algorithm>
#include <utility>

#include "album/tuning.h"

namespace velmora::album {

using platform::AlbumLook;

namespace {
bool holds(const std::vector<AlbumLook>& looks, const AlbumLook& look) {
  return std::find(looks.begin(), looks.end(), look) != looks.end();
}
void drop(std::vector<AlbumLook>& looks, const AlbumLook& look) { std::erase(looks, look); }
}  // namespace

bool wholeLook(const std::string& bytes) {
  // A JPEG ends with its end-of-picture marker.
  return bytes.size() > 4 && std::uint8_t(bytes[bytes.size() - 2]) == 0xFF && std::uint8_t(bytes.back()) == 0xD9;
}

Thumbnails::Thumbnails(stage::Stage& stage, platform::AlbumStore& store, Ready ready, Broken broken)
    : stage_(stage), store_(store), ready_(std::move(ready)), broken_(std::move(broken)) {}

Thumbnails::~Thumbnails() {
  // What was asked and not read yet is nobody's any more.
  if (!reading_.empty()) store_.dropReads();
}

stage::PicturePtr Thumbnails::find(const AlbumLook& look) {
  for (auto it = kept_.begin(); it != kept_.end(); ++it)
    if (it->look == look) {
      kept_.splice(kept_.begin(), kept_, it);
      return kept_.front().picture;
    }
  return nullptr;
}

bool Thumbnails::isWanted(const AlbumLook& look) const { return holds(wanted_, look); }

bool Thumbnails::isAsked(const AlbumLook& look) const { return holds(reading_, look) || holds(decoding_, look); }

void Thumbnails::want(std::vector<AlbumLook> looks, std::size_t keep) {
  wanted_ = std::move(looks);
  keep_ = std::min(keep, wanted_.size());
  // Reads of looks no longer wanted go before they begin; those still wanted are asked again
  // in their new turn.
  const bool stale = std::any_of(reading_.begin(), reading_.end(), [this](const AlbumLook& l) { return !isWanted(l); });
  if (stale) {
    store_.dropReads();
    reading_.clear();
  }
  askMore();
}

void Thumbnails::askMore() {
  for (const AlbumLook& look : wanted_) {
    if (reading_.size() + decoding_.size() >= std::size_t(tuning::kReadsAtOnce)) return;
    if (isAsked(look) || std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.look == look; }))
      continue;
    reading_.push_back(look);
    store_.read(look, [this, alive = std::weak_ptr<bool>(alive_), look](std::optional<std::string> bytes) {
      if (!alive.lock()) return;
      // A read begun before its page was left may still answer: it is taken if still wanted.
      const bool asked = holds(reading_, look);
      drop(reading_, look);
      if (!bytes || !wholeLook(*bytes)) {
        broken_(look);
        if (!alive.lock()) return;  // the album went with it
      } else if ((asked || isWanted(look)) && !holds(decoding_, look) && !find(look)) {
        decoding_.push_back(look);
        stage_.decodeLater(std::move(*bytes),
                           stage::SizeRange::exactly(shell::tuning::kLookWidth, shell::tuning::kLookHeight),
                           [this, alive, look](std::optional<stage::Picture> picture) {
                             if (alive.lock()) arrived(look, std::move(picture));
                           },
                           // Shrunk on the worker to the size a page shows it at.
                           stage::Point{tuning::kThumbWidth, tuning::kThumbHeight});
      }
      askMore();
    });
  }
}

void Thumbnails::arrived(const AlbumLook& look, std::optional<stage::Picture> picture) {
  drop(decoding_, look);
  const std::weak_ptr<bool> alive = alive_;
  if (!picture) {
    broken_(look);
    if (alive.lock()) askMore();
    return;
  }
  auto kept = std::make_shared<const stage::Picture>(std::move(*picture));
  kept_.push_front({look, kept});
  bytes_ += kept->pixelBytes();
  trim();
  ready_(look, kept);
  if (alive.lock()) askMore();
}

void Thumbnails::trim() {
  const std::vector<AlbumLook> kept(wanted_.begin(), wanted_.begin() + std::ptrdiff_t(keep_));
  for (auto it = kept_.end(); bytes_ > tuning::kThumbnailBytes && it != kept_.begin();) {
    --it;
    if (holds(kept, it->look)) continue;
    bytes_ -= it->picture->pixelBytes();
    it = kept_.erase(it);
  }
}

}  // namespace velmora::album
