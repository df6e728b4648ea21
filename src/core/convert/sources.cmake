# Conversions: the simplified/traditional table is generated at build time
# from OpenCC's character dictionaries, cross-checked against the Unicode Han
# database's variant fields.
find_file(OPENCC_ST_CHARACTERS STCharacters.ocd2 PATHS /usr/share/opencc REQUIRED NO_DEFAULT_PATH)
find_file(OPENCC_TS_CHARACTERS TSCharacters.ocd2 PATHS /usr/share/opencc REQUIRED NO_DEFAULT_PATH)
find_file(UNIHAN_VARIANTS NAMES Unihan_Variants.txt Unihan_Variants.txt.bz2 PATHS /usr/share/unicode NO_DEFAULT_PATH)
if(NOT UNIHAN_VARIANTS)
  message(WARNING "Unihan_Variants not found: the simplified/traditional table is not cross-checked")
  set(UNIHAN_VARIANTS -)
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(OPENCC REQUIRED IMPORTED_TARGET opencc)
find_package(BZip2 REQUIRED)

add_executable(gen_jianfan_table ${PROJECT_SOURCE_DIR}/tools/gen_jianfan_table.cpp)
# The generator runs during the build: no instrumentation.
target_compile_options(gen_jianfan_table PRIVATE -fno-sanitize=all)
target_link_options(gen_jianfan_table PRIVATE -fno-sanitize=all)
target_link_libraries(gen_jianfan_table PRIVATE PkgConfig::OPENCC BZip2::BZip2)

set(JIANFAN_TABLE_CPP ${CMAKE_CURRENT_BINARY_DIR}/jianfan_table.cpp)
add_custom_command(
  OUTPUT ${JIANFAN_TABLE_CPP}
  COMMAND gen_jianfan_table ${OPENCC_ST_CHARACTERS} ${OPENCC_TS_CHARACTERS} ${UNIHAN_VARIANTS} ${JIANFAN_TABLE_CPP}
  DEPENDS gen_jianfan_table ${OPENCC_ST_CHARACTERS} ${OPENCC_TS_CHARACTERS}
  COMMENT "Generating the simplified/traditional table from OpenCC's character dictionaries")
target_sources(moravel_core PRIVATE ${JIANFAN_TABLE_CPP})

# The phrase-aware conversion: tries generated from OpenCC's phrase and
# character dictionaries, both directions.
find_file(OPENCC_ST_PHRASES STPhrases.ocd2 PATHS /usr/share/opencc REQUIRED NO_DEFAULT_PATH)
find_file(OPENCC_TS_PHRASES TSPhrases.ocd2 PATHS /usr/share/opencc REQUIRED NO_DEFAULT_PATH)
add_executable(gen_jianfan_phrases ${PROJECT_SOURCE_DIR}/tools/gen_jianfan_phrases.cpp)
target_compile_options(gen_jianfan_phrases PRIVATE -fno-sanitize=all)
target_link_options(gen_jianfan_phrases PRIVATE -fno-sanitize=all)
target_link_libraries(gen_jianfan_phrases PRIVATE PkgConfig::OPENCC)

set(JIANFAN_PHRASE_TABLE_CPP ${CMAKE_CURRENT_BINARY_DIR}/jianfan_phrase_table.cpp)
add_custom_command(
  OUTPUT ${JIANFAN_PHRASE_TABLE_CPP}
  COMMAND gen_jianfan_phrases ${OPENCC_ST_PHRASES} ${OPENCC_ST_CHARACTERS} ${OPENCC_TS_PHRASES}
          ${OPENCC_TS_CHARACTERS} ${JIANFAN_PHRASE_TABLE_CPP}
  DEPENDS gen_jianfan_phrases ${OPENCC_ST_PHRASES} ${OPENCC_ST_CHARACTERS} ${OPENCC_TS_PHRASES}
          ${OPENCC_TS_CHARACTERS}
  COMMENT "Generating the phrase-aware simplified/traditional tables from OpenCC's dictionaries")
target_sources(moravel_core PRIVATE ${JIANFAN_PHRASE_TABLE_CPP})
