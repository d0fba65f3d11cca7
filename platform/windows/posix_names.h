// Included first in every Windows translation unit: the few POSIX names the shared file code uses,
// given their Windows meaning. There are no FIFOs to block on and no symbolic links the C runtime
// sees; _O_NOINHERIT keeps a file out of the engine's process as O_CLOEXEC does.
#pragma once

#define _POSIX_THREAD_SAFE_FUNCTIONS 200112L // localtime_r

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>

#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
// Every open of the shared code is a byte-exact read: binary mode, whatever _fmode says.
#ifndef O_CLOEXEC
#define O_CLOEXEC (_O_NOINHERIT | _O_BINARY)
#endif

#ifdef __cplusplus
inline int lstat(const char* path, struct stat* status)
{
    return stat(path, status);
}

// The launcher's files are opened for one read each and never shared between threads, so a seek
// and a read stand for pread.
inline long long pread(int fd, void* buffer, unsigned long long count, long long offset)
{
    if (_lseeki64(fd, offset, SEEK_SET) < 0)
        return -1;
    return _read(fd, buffer, static_cast<unsigned>(count > 0x7fffffffULL ? 0x7fffffffULL : count));
}
#endif
