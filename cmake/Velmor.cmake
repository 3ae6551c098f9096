# Shared build settings of the project's targets.

# The Qt headers every target includes, compiled once per target.
set(VELMOR_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QList> <QHash> <QMap> <QDate> <QDateTime>
  <QFile> <QDir> <QFileInfo> <QByteArray> <QDebug> <memory> <vector> <string> <functional> <optional>)

function(velmor_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${target} PRIVATE ${VELMOR_PCH_HEADERS})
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
