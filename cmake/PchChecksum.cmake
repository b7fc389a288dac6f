# Writes <gch>.sum, the checksum ccache hashes instead of the precompiled header (pch_external_checksum).
# Run as: cmake -DGCH=<file> -P PchChecksum.cmake. Written under another name first, so no compile reads half of it.
file(SHA256 "${GCH}" checksum)
file(WRITE "${GCH}.sum.tmp" "${checksum}\n")
file(RENAME "${GCH}.sum.tmp" "${GCH}.sum")
