# The package version lives in one place: the top entry of debian/changelog.
# Everything else (the programs' --version, the manual pages, the metainfo)
# takes it from here.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog lab_changelog_top LIMIT_COUNT 1)
if(NOT lab_changelog_top MATCHES "^[a-z0-9.+-]+ \\(([0-9][A-Za-z0-9.+~-]*)\\)")
  message(FATAL_ERROR "debian/changelog: no version in its first line: ${lab_changelog_top}")
endif()
set(LAB_VERSION ${CMAKE_MATCH_1})
# The upstream part, without a Debian revision.
string(REGEX REPLACE "-[^-]*$" "" LAB_UPSTREAM_VERSION "${LAB_VERSION}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)

# The date of that entry, as 2026-12-24, for the manual pages.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog lab_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT lab_changelog_trailer MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: no date in the trailer of its first entry")
endif()
set(lab_day ${CMAKE_MATCH_1})
set(lab_year ${CMAKE_MATCH_3})
set(lab_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND lab_months ${CMAKE_MATCH_2} lab_month)
math(EXPR lab_month "${lab_month} + 1")
if(lab_month LESS 10)
  set(lab_month 0${lab_month})
endif()
if(lab_day LESS 10)
  set(lab_day 0${lab_day})
endif()
set(LAB_RELEASE_DATE ${lab_year}-${lab_month}-${lab_day})
