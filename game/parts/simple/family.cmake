# Blocks and scaled shapes take their material the way drawn shapes do.
set(BW_FAMILY_DEPS bw_game_parts_shapes)
