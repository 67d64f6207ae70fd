# Lays the browser tests and the web benchmarks out in the build tree, beside the packages that
# `npm ci` installs there from the lockfile (the package cache reused; puppeteer-core downloads no
# browser), so the source tree gets no node_modules and every run has the sources as they are.
# cmake -DSOURCE_DIR=<source> -DBINARY_DIR=<build> -DNPM=<npm> -P install.cmake
foreach(folder tests/web bench/web)
  set(here ${SOURCE_DIR}/${folder})
  file(GLOB files RELATIVE ${here} ${here}/*.mjs ${here}/support/*.mjs ${here}/package.json ${here}/package-lock.json
    ${here}/.npmrc)
  file(MAKE_DIRECTORY ${BINARY_DIR}/${folder}/support)
  foreach(file ${files})
    file(COPY_FILE ${SOURCE_DIR}/${folder}/${file} ${BINARY_DIR}/${folder}/${file} ONLY_IF_DIFFERENT)
  endforeach()
endforeach()
execute_process(COMMAND ${NPM} ci --prefer-offline --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${BINARY_DIR}/tests/web RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "npm ci in ${BINARY_DIR}/tests/web failed: ${failed}")
endif()
