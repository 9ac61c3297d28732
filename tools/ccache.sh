# Sourced by the build scripts: with ccache on the machine, sets KV_LAUNCHER to the configuration
# arguments that send every compile through it, keyed so that another clone or work tree of the same
# sources, in any folder, reuses what this one compiled. Expects $root, the checkout.
KV_LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  # Paths under the checkout are hashed relative to it, and the compile's folder is not hashed.
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  # Compiles that use the precompiled Qt headers are kept too.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # Options that name the checkout's folder and whose whole effect shows in the preprocessed text:
  # the map that makes __FILE__ relative (a batch includes its sources by full path), and the folders
  # Qt's test library records for QFINDTESTDATA, which no test uses.
  export CCACHE_IGNOREOPTIONS="-fmacro-prefix-map=* -DQT_TESTCASE_SOURCEDIR=* -DQT_TESTCASE_BUILDDIR=*"
  KV_LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
