# Writes the service worker of the built page: its cache is named after a hash of every file it
# keeps, so a new build replaces them all at once. Run with -DSITE=<folder> -DTEMPLATE=<sw.js.in>.
set(names index.html parkidle.css parkidle-page.js parkidle.js parkidle.wasm parkidle.data manifest.webmanifest
  icon.svg icon-192.png icon-512.png)
set(hashes "")
set(files "'./'")
foreach(name ${names})
  if(EXISTS "${SITE}/${name}")
    file(SHA256 "${SITE}/${name}" hash)
    string(APPEND hashes "${hash}")
    string(APPEND files ", '${name}'")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 PARKIDLE_SITE_VERSION)
set(PARKIDLE_SITE_FILES "${files}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
