/*
 * Binds the data fields of the list records to names for the engine's type reflection. The picture
 * members stay out, since they hold what is loaded from the listed paths.
 */
#include "gui/item_records.h"

#include "engine/core/reflect.h"

void ClassISObject::Reflect(eng::TypeBuilder<ClassISObject>& t) {
  t.Field("index", &ClassISObject::index);
  t.Field("image", &ClassISObject::image);
  t.Field("icon", &ClassISObject::icon);
  t.Field("color", &ClassISObject::color);
  t.Field("price", &ClassISObject::price);
  t.Field("text_0", &ClassISObject::text_0);
  t.Field("text_1", &ClassISObject::text_1);
}

void ClassISObjectHard::Reflect(eng::TypeBuilder<ClassISObjectHard>& t) {
  t.Field("index", &ClassISObjectHard::index);
  t.Field("image", &ClassISObjectHard::image);
  t.Field("image2", &ClassISObjectHard::image2);
  t.Field("price", &ClassISObjectHard::price);
  t.Field("text_0", &ClassISObjectHard::text_0);
  t.Field("text_1", &ClassISObjectHard::text_1);
  t.Field("text_2", &ClassISObjectHard::text_2);
  t.Field("color", &ClassISObjectHard::color);
  t.Field("color_text_0", &ClassISObjectHard::color_text_0);
  t.Field("color_text_1", &ClassISObjectHard::color_text_1);
  t.Field("color_text_2", &ClassISObjectHard::color_text_2);
}

// `mini_object` is bound as a list of paths; its companion `mini_pictures` is not, so code that
// walks both must not rely on equal lengths after a load.
void ClassSLObject::Reflect(eng::TypeBuilder<ClassSLObject>& t) {
  t.Field("index", &ClassSLObject::index);
  t.Field("image", &ClassSLObject::image);
  t.Field("bar", &ClassSLObject::bar);
  t.Field("image_scale", &ClassSLObject::image_scale);
  t.Field("mini_object_scale", &ClassSLObject::mini_object_scale);
  t.Field("mini_object", &ClassSLObject::mini_object);
}

// A default record has `type` -1 and so shows `text`; once `type` is 0 or more, `text` is not
// used.
void ClassWNEText::Reflect(eng::TypeBuilder<ClassWNEText>& t) {
  t.Field("text", &ClassWNEText::text);
  t.Field("type", &ClassWNEText::type);
}

// `version` is a float, so 1.1 and 1.10 are the same version.
void ClassWhatsNewElement::Reflect(eng::TypeBuilder<ClassWhatsNewElement>& t) {
  t.Field("version", &ClassWhatsNewElement::version);
  t.Field("armor", &ClassWhatsNewElement::armor);
  t.Field("text", &ClassWhatsNewElement::text);
}
