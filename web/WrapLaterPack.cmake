# Turns the file packager's loader of riddlebox-more.data into Module.riddleboxLoadMore(), which
# the page calls after the first frame; under node, or when the page starts at a later level, it
# runs at once, before main.
# -DINPUT=loader.js -DOUTPUT=riddlebox-more.js
file(READ ${INPUT} loader)
file(WRITE ${OUTPUT} "Module.riddleboxLoadMore = function () {\n  Module.riddleboxLoadMore = function () {};\n${loader}\n};\n"
  "if ((typeof process === 'object' && typeof require === 'function') || Module.riddleboxLaterLevelFirst)\n"
  "  Module.riddleboxLoadMore();\n")
