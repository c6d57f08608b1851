/*
 * Exposes the list's one member, the pooled effects, to reflection.
 */
#include "weapons/class_bullet_impact_list.h"

#include "engine/core/reflect.h"

void ClassBulletImpactList::Reflect(eng::TypeBuilder<ClassBulletImpactList>& t) {
  t.Field("impact", &ClassBulletImpactList::impact);
}
