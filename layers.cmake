# The libraries of the engine and the game, their folders and the libraries each may use: the
# one place where the allowed dependency edges are written (docs/architecture.md explains the
# layers). Each library links exactly the libraries listed here; a library may use only
# libraries listed above it, so the link graph has no cycle. The test "layers_include_check"
# fails when a source file includes a header of a library its own library may not use.
#
# vantrell_layer(layer)                      starts a layer; the libraries below belong to it
# vantrell_uses(library folder [uses...])    a library, its source folder and what it uses
# (tools/layer_rules.cmake defines the two)

include(${CMAKE_CURRENT_LIST_DIR}/tools/layer_rules.cmake)

vantrell_layer(engine)
vantrell_uses(eng_math     engine/math)
vantrell_uses(eng_core     engine/core     eng_math)
vantrell_uses(eng_app      engine/app      eng_core)
vantrell_uses(eng_physics  engine/physics  eng_core eng_math eng_app)
vantrell_uses(eng_render   engine/render   eng_core eng_math eng_app)
vantrell_uses(eng_input    engine/input    eng_core eng_math eng_app)
vantrell_uses(eng_gui      engine/gui      eng_core eng_math eng_app eng_input eng_render)
vantrell_uses(eng_audio    engine/audio    eng_core eng_math eng_app)
vantrell_uses(eng_anim     engine/anim     eng_core eng_math eng_app)
vantrell_uses(eng_nav      engine/nav      eng_core eng_math eng_app eng_physics)
vantrell_uses(eng_net      engine/net      eng_core eng_math eng_app)

# The room service server, beside the game: it speaks the engine's protocol only.
vantrell_layer(server)
vantrell_uses(roomd_lib    server          eng_core eng_net)
vantrell_uses(roomd_cluster server/cluster roomd_lib eng_core eng_net)
vantrell_uses(roomd        server/daemon  roomd_lib roomd_cluster eng_core)

# Plain records, catalogues, zones, utilities and the interfaces the top implements; texts.
vantrell_layer(base)
vantrell_uses(game_base    game_base       eng_core eng_math eng_input eng_gui eng_audio eng_net
                                           eng_render)
vantrell_uses(text         text            eng_core)

# The touch widgets and HUD controls: they call no game code.
vantrell_layer(widgets)
vantrell_uses(gui          gui             game_base text eng_core eng_math eng_gui eng_input eng_audio)

# What lives in the world: weapons, vehicles and the characters who hold and drive them.
vantrell_layer(entities)
vantrell_uses(weapons      weapons         game_base eng_core eng_math eng_anim eng_audio eng_input
                                           eng_net eng_physics eng_render eng_gui)
vantrell_uses(vehicles     vehicles        game_base eng_core eng_math eng_audio eng_net
                                           eng_physics eng_render)
vantrell_uses(characters   characters      game_base gui text weapons vehicles eng_core eng_math
                                           eng_anim eng_audio eng_gui eng_input eng_nav eng_net
                                           eng_physics eng_render)

# What drives and shows the entities: city life, the HUD's map, the windows, the front end.
vantrell_layer(consumers)
vantrell_uses(city         city            game_base gui text characters vehicles weapons eng_core
                                           eng_math eng_input eng_nav eng_physics eng_render
                                           eng_net eng_audio)
vantrell_uses(gui_map      gui/map         game_base gui characters vehicles city eng_core eng_math eng_gui
                                           eng_render)
vantrell_uses(windows      windows         game_base gui gui_map text weapons characters vehicles city
                                           eng_core eng_math eng_audio eng_gui eng_input eng_net
                                           eng_physics eng_render)
vantrell_uses(ads          ads             eng_core)
vantrell_uses(frontend     frontend        game_base gui text weapons roomd_lib eng_core eng_math
                                           eng_app eng_anim eng_audio eng_gui eng_input eng_net
                                           eng_render)

# The game manager, the world registry, the modes and world objects of a map scene.
vantrell_layer(game)
vantrell_uses(game         game            game_base gui gui_map text weapons vehicles characters
                                           city windows ads frontend eng_core eng_math eng_audio
                                           eng_gui eng_input eng_net eng_physics eng_render)

# Every type the scenes name, for the program and the scene tests.
vantrell_layer(programs)
vantrell_uses(register_all programs        game game_base gui gui_map text characters vehicles
                                           weapons windows ads city frontend eng_core
                                           eng_physics eng_render eng_gui eng_audio eng_anim
                                           eng_nav eng_net)
vantrell_uses(vantrell     programs/vantrell register_all game game_base frontend characters vehicles
                                           eng_core eng_app
                                           eng_physics eng_render eng_gui eng_input eng_audio
                                           eng_anim eng_nav eng_net)
# Records the messages of a short online game, as seeds for the fuzz targets.
vantrell_uses(netrecord    programs/netrecord register_all roomd_lib eng_core eng_app eng_anim
                                           eng_nav eng_net eng_physics)
