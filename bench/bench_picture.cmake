# The picture of the day's decoding and the two charts' rebuild; built when
# the picture library is.
if(TARGET maplewick_picture)
  find_package(JPEG REQUIRED)
  maplewick_add_bench(bench_picture_decode LIBS maplewick_picture JPEG::JPEG)
  maplewick_add_bench(bench_chart_update LIBS maplewick_picture)
endif()
