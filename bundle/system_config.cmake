# Writes the bundle's runtime configuration from the system Mono's: the bundle moves the runtime's
# root to Contents/MonoBundle, so "$mono_libdir" must name the system's native library directory.
#   cmake -DINPUT=<system config> -DOUTPUT=<bundle config> -DLIBDIR=<dir> -P system_config.cmake
file(READ ${INPUT} text)
string(REPLACE "$mono_libdir" "${LIBDIR}" text "${text}")
file(WRITE ${OUTPUT} "${text}")
