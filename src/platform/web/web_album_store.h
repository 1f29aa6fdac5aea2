#pragma once
// The album in a browser: the looks are kept in the page's own storage (IndexedDB), each under
// a number the storage never gives twice, so a look's number is its id and its version. The
// browser does the work by itself; its answers are queued and handed over from poll(), between
// frames, on the game thread. A page that may keep nothing (storage refused) has an empty album.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/album_store.h"

namespace velmora::platform {

class WebAlbumStore final : public AlbumStore {
 public:
  WebAlbumStore();
  ~WebAlbumStore() override;
  WebAlbumStore(const WebAlbumStore&) = delete;
  WebAlbumStore& operator=(const WebAlbumStore&) = delete;

  void list(Listed done) override;
  void read(const AlbumLook& look, Read done) override;
  void remove(const AlbumLook& look, Removed done) override;
  void dropReads() override;
  void poll() override;

  // A look just saved goes in (after the looks asked for so far are answered).
  void keep(const std::vector<std::uint8_t>& picture);

  // From the browser's side: the answer to a request, queued here.
  static void event(int store, double request, bool ok, std::string bytes);

 private:
  enum Kind { List = 0, Read = 1, Remove = 2, Keep = 3 };
  struct Waiting {
    Kind kind;
    Listed listed;
    AlbumStore::Read read;
    Removed removed;
  };
  struct Answer {
    double request;
    bool ok;
    std::string bytes;
  };
  double ask(Kind kind, double key, const std::uint8_t* bytes = nullptr, std::size_t length = 0);
  double refuse();  // a request for what the storage never gave, answered no at the next poll

  int tag_;
  double next_ = 1;
  std::map<double, Waiting> waiting_;
  std::vector<Answer> answers_;
};

}  // namespace velmora::platform
