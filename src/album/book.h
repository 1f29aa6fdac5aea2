#pragma once
// The open album over the screen: pages of her looks as small copies, or one look full size,
// with arrows and swipes to move on, a close button, and on a look shown full size the grown-up's
// buttons (delete, save again, print again). It takes every press and key while it shows.
#include <memory>
#include <optional>
#include <string>

#include "album/thumbnails.h"
#include "platform/album_store.h"
#include "shell/shell_context.h"
#include "stage/node.h"

namespace velmora::album {

class Album;

class Book {
 public:
  explicit Book(Album& album);
  ~Book();
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;

  enum class View { Pages, Look };
  View view() const { return view_; }
  int page() const { return page_; }  // from 0
  int pages() const;
  // The look shown full size (only in that view).
  std::optional<platform::AlbumLook> lookShown() const;
  const Thumbnails& thumbnails() const { return *thumbs_; }
  // How many small copies the page shows now.
  int copiesShown() const;
  // What a look full size shows: "whole" (its own picture), "small copy" (standing in), "".
  std::string lookPicture() const;

  // The album's looks changed (one skipped, deleted or saved): the page or look shown follows.
  void looksChanged();

  // What the controls do.
  void next();
  void previous();
  void openLook(int slot);  // a small copy of the page pressed
  void back();              // the close button: from a look to its page, from the pages out
  void deleteLook();
  void saveAgain();
  void printAgain();

 private:
  void wire();
  void showPages();
  void showLook();
  void fillPage();
  void slotReady(const platform::AlbumLook& look, const stage::PicturePtr& picture);
  void readLook();
  void lookArrived(const platform::AlbumLook& look, std::optional<std::string> bytes);
  void showArrows(bool previous, bool next);
  void press(const char* path, const char* handler, void (Book::*act)());
  void swipeStart(stage::Point at);
  void swipeEnd(stage::Point at);
  void flash();
  stage::Node* part(const std::string& name) const;
  const shell::ShellContext& ctx() const;

  Album& album_;
  stage::NodeRef book_;
  std::unique_ptr<Thumbnails> thumbs_;
  View view_ = View::Pages;
  int page_ = 0;
  int look_ = 0;  // the look's place in the album while it shows full size
  // The look full size: its picture (once decoded) and its bytes (to save or print it again).
  std::optional<platform::AlbumLook> full_;
  stage::PicturePtr fullPicture_;
  std::string fullBytes_;
  bool canPrint_ = false;
  stage::Point downAt_{};
  bool swiped_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::album
