# Writes the service worker of the built page: its cache is named after a hash of every file it
# keeps, so a new build replaces them all at once. Run with -DSITE=<folder> -DTEMPLATE=<sw.js.in>.
# The page itself is kept as './' (its start address), not a second time as index.html; the large
# icon is fetched by the browser only when it installs the game, online.
set(names index.html parkidle.css parkidle-page.js parkidle.js parkidle.wasm parkidle.data manifest.webmanifest
  icon.svg icon-192.png icon-512.png)
set(not_kept index.html icon-512.png)
set(hashes "")
set(files "'./'")
foreach(name ${names})
  if(EXISTS "${SITE}/${name}")
    file(SHA256 "${SITE}/${name}" hash)
    string(APPEND hashes "${hash}")
    list(FIND not_kept "${name}" left_out)
    if(left_out EQUAL -1)
      string(APPEND files ", '${name}'")
    endif()
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 PARKIDLE_SITE_VERSION)
set(PARKIDLE_SITE_FILES "${files}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
