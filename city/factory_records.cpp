/*
 * Registers the fields of three scene records with the type builder, each as a name string paired
 * with a member pointer. The strings are separate from the members, so renaming a member in code
 * leaves its registered name unchanged.
 */
#include "city/factory_records.h"

#include "engine/core/transform.h"

void ClassFactoryObject::Reflect(eng::TypeBuilder<ClassFactoryObject>& t) {
  t.Field("point", &ClassFactoryObject::point);
  t.Field("target_points", &ClassFactoryObject::target_points);
  t.Field("object_index", &ClassFactoryObject::object_index);
  t.Field("icon", &ClassFactoryObject::icon);
  t.Field("count1", &ClassFactoryObject::count1);
  t.Field("target_point", &ClassFactoryObject::target_point);
}

// The objects field holds ClassFactoryObject records, so a job variant nests the fields registered
// above.
void ClassWorker::Reflect(eng::TypeBuilder<ClassWorker>& t) {
  t.Field("destroy_current_ob", &ClassWorker::destroy_current_ob);
  t.Field("money", &ClassWorker::money);
  t.Field("money2", &ClassWorker::money2);
  t.Field("man", &ClassWorker::man);
  t.Field("vehicle", &ClassWorker::vehicle);
  t.Field("text", &ClassWorker::text);
  t.Field("vehicle_point", &ClassWorker::vehicle_point);
  t.Field("objects", &ClassWorker::objects);
  t.Field("points", &ClassWorker::points);
}

// The freez_ names are registered in this spelling; correcting it in the string would change the
// field's name.
void ClassFactoryFire::Reflect(eng::TypeBuilder<ClassFactoryFire>& t) {
  t.Field("objects", &ClassFactoryFire::objects);
  t.Field("point", &ClassFactoryFire::point);
  t.Field("fire_power", &ClassFactoryFire::fire_power);
  t.Field("delete_timer", &ClassFactoryFire::delete_timer);
  t.Field("freez_x", &ClassFactoryFire::freez_x);
  t.Field("freez_y", &ClassFactoryFire::freez_y);
  t.Field("freez_z", &ClassFactoryFire::freez_z);
}
