set(BW_FAMILY_DEPS bw_game_logic)
