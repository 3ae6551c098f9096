# Shared build settings of the project's targets.

# The Qt headers every target includes, compiled once for all targets (they share their flags) by
# velmor_pch, which velmor_add_pch_owner() makes once the global compile options are set.
set(VELMOR_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QList> <QHash> <QMap> <QDate> <QDateTime>
  <QFile> <QDir> <QFileInfo> <QByteArray> <QDebug> <memory> <vector> <string> <functional> <optional>)

function(velmor_add_pch_owner)
  set(source "${CMAKE_BINARY_DIR}/velmor_pch.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// Owner of the shared precompiled header.\n")
  add_library(velmor_pch OBJECT "${source}")
  target_link_libraries(velmor_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
  target_compile_options(velmor_pch PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(velmor_pch PRIVATE ${VELMOR_PCH_HEADERS})
endfunction()

# lld links the big sanitizer-built test programs in a fraction of the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VELMOR_HAVE_LLD)
if(VELMOR_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Batched (unity) builds: a target's sources are compiled a batch at a time, so the Qt headers and
# their inline code are compiled once a batch instead of once a file. This is most of the build time
# on a small machine. A name in an anonymous namespace must then be unique within its target;
# only the module-text constant that nearly every file keeps for its error reports (kModuuli,
# kModule) is given a name of its own per file here.
set(VELMOR_UNITY_BATCH 16 CACHE STRING "Source files per batch of a unity build (0: one batch a target)")
option(VELMOR_UNITY "Compile each target's sources in batches" ON)
set(VELMOR_UNITY_BEFORE [=[
#ifndef VELMOR_UNITY_PASTE
#define VELMOR_UNITY_PASTE2(a, b) a##b
#define VELMOR_UNITY_PASTE(a, b) VELMOR_UNITY_PASTE2(a, b)
#endif
#define kModuuli VELMOR_UNITY_PASTE(kModuuli_, VELMOR_UNITY_ID)
#define kModule VELMOR_UNITY_PASTE(kModule_, VELMOR_UNITY_ID)]=])
set(VELMOR_UNITY_AFTER [=[
#undef kModuuli
#undef kModule]=])

function(velmor_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${target} REUSE_FROM velmor_pch)
  if(VELMOR_UNITY)
    # A test defined on a fixture of an anonymous namespace warns when its file is included in a
    # batch, though each file keeps to its own names.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${VELMOR_UNITY_BATCH}
      UNITY_BUILD_UNIQUE_ID VELMOR_UNITY_ID
      UNITY_BUILD_CODE_BEFORE_INCLUDE "${VELMOR_UNITY_BEFORE}"
      UNITY_BUILD_CODE_AFTER_INCLUDE "${VELMOR_UNITY_AFTER}")
  endif()
endfunction()

# velmor_glob_sources(<out-var> <dir>...): the .cpp, .h and .ui files of the folders and their subfolders.
function(velmor_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
