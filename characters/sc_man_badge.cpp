// The rank badge over a character's head. Kept apart from the animation headers, whose wrap
// mode shares its name with the texture's.
#include <string>

#include "characters/sc_man.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"

void sc_man::UpdateRankBadge() {
  eng::SpriteRenderer* badge = rank_mesh.Get();
  if (!badge) return;
  const sc_player_network* record = player_info.Get();
  const sc_info* info = sc_info::instance.Get();
  const bool known =
      record && info && record->rank >= 0 && record->rank < static_cast<int>(info->rank.size());
  if (known) {
    const std::string& sprite = info->rank[record->rank].sprite;
    if (badge->sprite != sprite) {
      badge->sprite = sprite;
      rank_image_ = !sprite.empty() && runtime().resources().Load<eng::Texture2D>(sprite);
    }
  }
  // An empty or missing image would draw a blank square: the badge then shows nothing.
  const bool show = known && rank_image_;
  if (badge->enabled() != show) badge->set_enabled(show);
}
