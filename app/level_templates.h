// Stand-in object templates of the level world: each carries its content component and nothing more.
#pragma once

namespace game::level {
class ContentTemplates;
}

namespace app {

// Registers a template at every content and cover-object address the level factories use.
void RegisterLevelTemplates(game::level::ContentTemplates& templates);

}  // namespace app
