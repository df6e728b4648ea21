# Word wrap: the line break opportunities of ICU's line break iterator.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ICU_UC REQUIRED IMPORTED_TARGET icu-uc)
target_link_libraries(moravel_core PUBLIC PkgConfig::ICU_UC)
