# Find and replace: regular expressions on PCRE2's 16-bit library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PCRE2_16 REQUIRED IMPORTED_TARGET libpcre2-16)
target_link_libraries(moravel_core PUBLIC PkgConfig::PCRE2_16)
