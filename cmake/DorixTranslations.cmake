# The cashier's texts in other languages, with Qt Linguist. Each language has
# translations/dorix_<code>.ts, whose source texts are the English written in the code. The build
# only runs lrelease and embeds the compiled catalogues as ":/i18n/dorix_<code>.qm", so a build
# never writes a tracked file; the update_translations target runs lupdate over the sources and
# rewrites the .ts files, for a developer to run and commit.

# No line numbers, which would change the .ts files at every edit of a source, and no texts the
# code no longer has.
set(DORIX_LUPDATE_OPTIONS -locations none -no-obsolete)
# A translation still marked unfinished is not shipped: the English shows instead, and the
# catalogue test names it.
set(DORIX_LRELEASE_OPTIONS -nounfinished)
# The sources lupdate reads, one a line, for the catalogue test to read them the same way.
set(DORIX_LUPDATE_SOURCES_LIST "${CMAKE_BINARY_DIR}/translations/lupdate_sources.lst")

# dorix_add_translations(<target> LANGUAGES <codes...> SOURCES_OF <targets...>)
# Embeds the catalogues of LANGUAGES in <target>; lupdate reads every source under src/ of the
# SOURCES_OF targets.
function(dorix_add_translations target)
    cmake_parse_arguments(ARG "" "" "LANGUAGES;SOURCES_OF" ${ARGN})
    set(code_folder "${CMAKE_SOURCE_DIR}/src")
    set(sources "")
    foreach(owner IN LISTS ARG_SOURCES_OF)
        get_target_property(listed ${owner} SOURCES)
        get_target_property(folder ${owner} SOURCE_DIR)
        foreach(source IN LISTS listed)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE)
            # Our own files only: not the sources that Qt generates in the build folder.
            cmake_path(IS_PREFIX code_folder "${source}" NORMALIZE ours)
            if(ours)
                list(APPEND sources "${source}")
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES sources)
    list(SORT sources)

    set(ts_files "")
    foreach(language IN LISTS ARG_LANGUAGES)
        set(ts_file "${CMAKE_SOURCE_DIR}/translations/dorix_${language}.ts")
        if(NOT EXISTS "${ts_file}")
            # Qt would make it during the build, in the source tree.
            message(FATAL_ERROR "${ts_file} is missing. Create it with\n"
                "  /usr/lib/qt6/bin/lupdate -target-language ${language} -ts ${ts_file}\n"
                "then build the update_translations target.")
        endif()
        list(APPEND ts_files "${ts_file}")
    endforeach()
    set_source_files_properties(${ts_files} PROPERTIES
        OUTPUT_LOCATION "${CMAKE_CURRENT_BINARY_DIR}/i18n")

    qt_add_lupdate(${target}
        TS_FILES ${ts_files}
        SOURCES ${sources}
        INCLUDE_DIRECTORIES "${CMAKE_SOURCE_DIR}/src"
        OPTIONS ${DORIX_LUPDATE_OPTIONS})
    qt_add_lrelease(${target}
        TS_FILES ${ts_files}
        QM_FILES_OUTPUT_VARIABLE qm_files
        OPTIONS ${DORIX_LRELEASE_OPTIONS})
    qt_add_resources(${target} dorix_translations
        PREFIX "/i18n"
        BASE "${CMAKE_CURRENT_BINARY_DIR}/i18n"
        FILES ${qm_files})

    list(JOIN sources "\n" lines)
    file(GENERATE OUTPUT "${DORIX_LUPDATE_SOURCES_LIST}"
        CONTENT "-I${CMAKE_SOURCE_DIR}/src\n${lines}\n")
endfunction()
