# Copies the install data folder (data/) into the build tree so the program started from the build tree finds
# the same files as an installed one. Run as: cmake -DSRC=... -DDEST=... -P StageData.cmake
file(MAKE_DIRECTORY "${DEST}")
file(COPY "${SRC}/" DESTINATION "${DEST}" PATTERN ".gitkeep" EXCLUDE)
