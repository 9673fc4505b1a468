# The main window's per-keystroke change check, the commit and the filled-day
# buttons; built when the window library is.
if(TARGET maplewick_app)
  maplewick_add_bench(bench_check_for_changes LIBS maplewick_app Qt6::Gui)
endif()
