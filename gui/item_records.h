#pragma once
// The records that windows and menus fill before showing a list widget: an item cell of the
// grids and the carousel (ClassISObject), a cell of the rich grid (ClassISObjectHard), a slot of
// the slot row (ClassSLObject), and a version entry of the what's-new panel with its lines.
// Pictures are resource paths, loaded once by the record that names them.
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/math/color.h"
#include "game_base/asset_paths.h"
#include "gui/widget.h"

class ClassISObject {
  ENG_RECORD(ClassISObject)

 public:
  // The owner's own id; the widgets never read it.
  int index = 0;
  TexturePath image;
  // Small picture in the cell's top-left corner (grids only).
  TexturePath icon;
  // Tint of the picture with the grid's `image_color`; colour of `text_0`.
  eng::Color color{1, 1, 1, 1};
  // Shown as "N $" when above 0.
  int price = 0;
  std::string text_0;
  std::string text_1;

  widget::Picture image_picture;
  widget::Picture icon_picture;

  static void Reflect(eng::TypeBuilder<ClassISObject>& t);
};

class ClassISObjectHard {
  ENG_RECORD(ClassISObjectHard)

 public:
  int index = 0;
  TexturePath image;
  // Right-aligned in the cell.
  TexturePath image2;
  // Shown as a bare number when above 0.
  int price = 0;
  std::string text_0;
  std::string text_1;
  std::string text_2;
  // Tint of both pictures with the grid's `image_color`.
  eng::Color color{1, 1, 1, 1};
  // Colours of the texts with the grid's `element_color`.
  eng::Color color_text_0{1, 1, 1, 1};
  eng::Color color_text_1{1, 1, 1, 1};
  eng::Color color_text_2{1, 1, 1, 1};

  widget::Picture image_picture;
  widget::Picture image2_picture;

  static void Reflect(eng::TypeBuilder<ClassISObjectHard>& t);
};

class ClassSLObject {
  ENG_RECORD(ClassSLObject)

 public:
  int index = 0;
  TexturePath image;
  // Level in percent; 0 or less shows no bar.
  int bar = 0;
  // 0: the picture fills the slot's width; else its width factor.
  float image_scale = 0;
  // Height divisor of the mini icons above the slot.
  float mini_object_scale = 0;
  std::vector<TexturePath> mini_object;

  widget::Picture image_picture;
  std::vector<widget::Picture> mini_pictures;

  static void Reflect(eng::TypeBuilder<ClassSLObject>& t);
};

class ClassWNEText {
  ENG_RECORD(ClassWNEText)

 public:
  // The literal line, used when `type` < 0 (drawn at twice the font size).
  std::string text;
  // 0 or more: the panel's translated line of that index.
  int type = -1;

  static void Reflect(eng::TypeBuilder<ClassWNEText>& t);
};

class ClassWhatsNewElement {
  ENG_RECORD(ClassWhatsNewElement)

 public:
  float version = 0;
  // The entry's icons; an empty one leaves its cell framed and empty.
  std::vector<TexturePath> armor;
  std::vector<ClassWNEText> text;

  std::vector<widget::Picture> armor_pictures;

  static void Reflect(eng::TypeBuilder<ClassWhatsNewElement>& t);
};
