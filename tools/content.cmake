# blotrix.cfg is packed from its plaintext tree whenever the tree or the tool changes.
set(BLOTRIX_CONFIG_TEXT ${CMAKE_SOURCE_DIR}/content/blotrix.cfg.txt)
set(BLOTRIX_CONFIG_FILE ${BLOTRIX_GAME_DIR}/blotrix.cfg)
add_custom_command(
  OUTPUT ${BLOTRIX_CONFIG_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BLOTRIX_GAME_DIR}
  COMMAND blotrix-data pack ${BLOTRIX_CONFIG_TEXT} ${BLOTRIX_CONFIG_FILE}
  DEPENDS ${BLOTRIX_CONFIG_TEXT} blotrix-data
  COMMENT "Packing blotrix.cfg"
  VERBATIM)
add_custom_target(blotrix_config ALL DEPENDS ${BLOTRIX_CONFIG_FILE})
