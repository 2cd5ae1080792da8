# The include graph runs one way: screens -> widgets -> core (sale -> services -> backoffice,
# storage, printing, devices -> platform -> models, utils). A source that includes a header of a
# layer above its own, or of a sibling it must not know, fails the configure step, so a
# shortcut across the layers cannot creep in. Sources are named relative to the module's folder.
#
# dorix_forbid_includes(<layers...> IN <sources...> [EXCEPT <sources...>])
function(dorix_forbid_includes)
    cmake_parse_arguments(ARG "" "" "IN;EXCEPT" ${ARGN})
    list(JOIN ARG_UNPARSED_ARGUMENTS "|" layers)
    foreach(source IN LISTS ARG_IN)
        if(source IN_LIST ARG_EXCEPT)
            continue()
        endif()
        file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/${source}" found
             REGEX "^[ \t]*#[ \t]*include[ \t]+\"(${layers})/")
        if(found)
            list(GET found 0 first)
            message(FATAL_ERROR "${source} reaches up a layer: ${first}")
        endif()
    endforeach()
endfunction()
