# Shared build settings of the project's targets.

# The Qt headers every target includes, compiled once per target.
set(VELMOR_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QList> <QHash> <QMap> <QDate> <QDateTime>
  <QFile> <QDir> <QFileInfo> <QByteArray> <QDebug> <memory> <vector> <string> <functional> <optional>)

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
  target_precompile_headers(${target} PRIVATE ${VELMOR_PCH_HEADERS})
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

# velmor_glob_sources(<out-var> <dir>...): the .cpp, .h and .ui files of the folders (not recursive).
function(velmor_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
