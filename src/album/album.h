#pragma once
// The album of every look she saved. On the title screen (and on the final screen once she has
// saved one) an album button shows while a look is kept; it opens the album over the screen:
// her looks newest first as pages of small copies, one tapped shows full size, the arrows or a
// swipe go to the next page or look, and the close button (or the back key) puts the screen
// back as it was. Deleting a look, and saving or printing it again, are a grown-up's, behind the
// gate when it is on. A successful save flashes like a camera over the screen and the picture
// flies into the album button. What the album holds stays on the device.
#include <memory>
#include <string>
#include <vector>

#include "platform/album_store.h"
#include "shell/shell_context.h"

namespace velmora::album {

class Book;

class Album final : public shell::AlbumHooks {
 public:
  explicit Album(const shell::ShellContext& ctx);
  ~Album() override;

  void armButton() override;
  void lookSaved(std::string picture) override;
  bool showing() const override { return book_ != nullptr; }
  void close() override;

  void open();  // the album button's press
  // The looks as the album knows them, newest first.
  const std::vector<platform::AlbumLook>& looks() const { return looks_; }

  // What the open book tells the album.
  void forget(const platform::AlbumLook& look);  // it cannot be shown: skipped from now on
  void relist();                                 // the store changed: list it again
  const shell::ShellContext& context() const { return ctx_; }

 private:
  void registerNames(stage::Registry& r);
  void listed(std::vector<platform::AlbumLook> looks);
  void updateButton(bool pop);
  void closeIfEmpty();
  void bounceButton();

  const shell::ShellContext& ctx_;
  std::vector<platform::AlbumLook> looks_;
  std::unique_ptr<Book> book_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::album
