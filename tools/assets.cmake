# The pictures and sounds are drawn and synthesised by makeassets at build time, and
# with them the icons of an installed game (kept out of the game folder).
file(GLOB MAKEASSETS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/makeassets/*)
add_custom_command(
  OUTPUT ${BLOTRIX_GAME_DIR}/assets.stamp
  COMMAND makeassets ${BLOTRIX_GAME_DIR} ${BLOTRIX_ICON_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${BLOTRIX_GAME_DIR}/assets.stamp
  DEPENDS makeassets ${MAKEASSETS_SOURCES}
  COMMENT "Drawing pictures and synthesising sounds")
add_custom_target(game_assets ALL DEPENDS ${BLOTRIX_GAME_DIR}/assets.stamp)
