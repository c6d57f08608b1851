/*
 * Registers the text types and checks that they can be found, created and inspected by name
 * through the type registry.
 */
#include "text/register_types.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "text/sc_language.h"

TEST(RegisterTextTypesTest, SceneFilesCanNameTheTableAndItsFields) {
  RegisterTextTypes();
  const eng::TypeInfo* table = eng::TypeRegistry::Get().Find("sc_language");
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->create, nullptr);
  // The unique_ptr takes ownership of the new component; the cast proves that the factory builds
  // the class its name promises.
  const std::unique_ptr<eng::Component> created(table->create());
  EXPECT_NE(dynamic_cast<sc_language*>(created.get()), nullptr);
  for (const char* field : {"language", "dialog", "mission", "text_language"}) {
    EXPECT_NE(table->FindField(field), nullptr) << field;
  }
  const eng::TypeInfo* record = eng::TypeRegistry::Get().Find("ClassLanguage");
  ASSERT_NE(record, nullptr);
  EXPECT_NE(record->FindField("text"), nullptr);
}
