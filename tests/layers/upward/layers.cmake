# A tree whose lower library includes its upper one: the layer check must refuse it.
include(${CMAKE_CURRENT_LIST_DIR}/../../../tools/layer_rules.cmake)
vantrell_layer(bottom)
vantrell_uses(low low)
vantrell_layer(top)
vantrell_uses(high high low)
