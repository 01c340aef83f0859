# Writes the site's service worker: the list of the site's files and a version made of their
# contents, in front of the bundled worker script. Any change of any file gives a new version,
# which the browsers notice as a new service worker.
# cmake -DSITE_DIR=... -DFILES=a,b,... -DBUNDLE=... -DOUTPUT=... -P site_service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(listed "\"./\"")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE_DIR}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND listed ",\n  \"${file}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${BUNDLE}" bundle)
file(WRITE "${SITE_DIR}/site-files.json" "{\"version\": \"${version}\", \"files\": [\n  ${listed}\n]}\n")
file(WRITE "${OUTPUT}.part" "const kSiteVersion = \"${version}\";\nconst kSiteFiles = [\n  ${listed}\n];\n${bundle}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
