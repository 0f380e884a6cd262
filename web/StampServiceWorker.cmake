# Writes sw.js with a cache name taken from the build's files, so a new build is a new cache.
# -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -DSITE=<the built site>
set(text "")
foreach(f riddlebox.js riddlebox.wasm riddlebox.data riddlebox-more.data index.html)
  file(SHA256 ${SITE}/${f} hash)
  string(APPEND text ${hash})
endforeach()
string(SHA256 stamp "${text}")
string(SUBSTRING ${stamp} 0 16 RIDDLEBOX_BUILD_STAMP)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
