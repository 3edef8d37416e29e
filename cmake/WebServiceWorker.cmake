# cmake -DTEMPLATE= -DOUTPUT= -DSITE= -DFILES=a;b -P WebServiceWorker.cmake
# Writes the service worker with the list of files it keeps and a version made of their content.
set(joined "")
set(list "")
foreach(file ${FILES})
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND joined "${hash}")
    string(APPEND list "  './${file}',\n")
endforeach()
string(SHA256 version "${joined}")
string(SUBSTRING "${version}" 0 16 OMBRELUNE_WEB_VERSION)
set(OMBRELUNE_WEB_FILES "${list}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
