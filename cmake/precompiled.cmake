# The Qt headers nearly every file includes are compiled once per build: two
# precompiled headers, one for the plain logic and one that adds the widgets.
# Every other target reuses one of them, so a new test or benchmark folder gets
# them without an edit of its own.

set(TARVEX_CORE_PCH
    <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QList> <QLocale>
    <QObject> <QSaveFile> <QString> <QStringList> <QTimer> <optional>)
set(TARVEX_UI_PCH ${TARVEX_CORE_PCH}
    <QAction> <QCheckBox> <QDialog> <QDoubleSpinBox> <QGroupBox> <QLabel> <QLineEdit>
    <QPushButton> <QSpinBox> <QVBoxLayout> <QWidget>)

# True when the target links the library, directly or through our own libraries.
function(tarvex_links target library result)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    set(found FALSE)
    foreach(linked IN LISTS libraries)
        if(linked STREQUAL library)
            set(found TRUE)
        elseif(TARGET ${linked} AND NOT linked MATCHES "::")
            tarvex_links(${linked} ${library} nested)
            if(nested)
                set(found TRUE)
            endif()
        endif()
    endforeach()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# Gives every target defined in dir and below that builds on our libraries the
# precompiled headers of the one it uses. A header compiled with other Qt modules
# would be refused, so the rest (the simulator, its benchmark) compile without.
# The tests compile with flags of their own, so they reuse headers compiled with
# those flags (tests/support).
function(tarvex_reuse_precompiled_headers dir)
    set(tests_root "${PROJECT_SOURCE_DIR}/tests")
    cmake_path(IS_PREFIX tests_root "${dir}" NORMALIZE in_tests)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        if(own OR NOT type MATCHES "EXECUTABLE|STATIC_LIBRARY")
            continue()
        endif()
        tarvex_links(${target} tarvex_ui widgets)
        tarvex_links(${target} Qt6::Gui gui)
        tarvex_links(${target} tarvex_core core)
        if(in_tests)
            set(ui_headers test_ui_headers)
            set(core_headers test_core_headers)
            # Tests include their own moc output, which leaves this file empty.
            get_target_property(binary_dir ${target} BINARY_DIR)
            set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                                        TARGET_DIRECTORY ${target}
                                        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        else()
            set(ui_headers tarvex_ui)
            set(core_headers tarvex_core)
        endif()
        if(widgets)
            target_precompile_headers(${target} REUSE_FROM ${ui_headers})
        elseif(core AND NOT gui)
            # Headers compiled without Qt Gui would be refused; the few
            # targets that use it without widgets compile without.
            target_precompile_headers(${target} REUSE_FROM ${core_headers})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        tarvex_reuse_precompiled_headers(${subdir})
    endforeach()
endfunction()
