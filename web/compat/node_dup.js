// The unit tests under node read what they write to stderr (GoogleTest's CaptureStderr: dup of
// stderr, dup2 of a temporary file onto it, dup2 back). emscripten's raw node file system makes
// a duplicate by opening the stream's path again, which fails for the terminal (it has no path)
// and for the temporary file (made with O_EXCL). Here a duplicate is a new node descriptor for
// the same open file, through /dev/fd, opened without creating or truncating anything.
mergeInto(LibraryManager.library, {
  $twDupStream__deps: ['$FS'],
  $twDupStream: function(old, fd) {
    var access = old.flags & 3;  // O_RDONLY 0, O_WRONLY 1, O_RDWR 2
    var mode = access === 2 ? fs.constants.O_RDWR
             : access === 1 ? fs.constants.O_WRONLY : fs.constants.O_RDONLY;
    var nfd = fs.openSync('/dev/fd/' + old.nfd, mode);
    var stream = Object.assign({}, old, { fd: fd, nfd: nfd, position: 0 });
    FS.streams[fd] = stream;
    return fd;
  },
  __syscall_dup__deps: ['$SYSCALLS', '$FS', '$twDupStream'],
  __syscall_dup: function(fd) {
    var old = SYSCALLS.getStreamFromFD(fd);
    return twDupStream(old, FS.nextfd());
  },
  __syscall_dup3__deps: ['$SYSCALLS', '$FS', '$twDupStream'],
  __syscall_dup3: function(fd, suggestFD, flags) {
    var old = SYSCALLS.getStreamFromFD(fd);
    if (old.fd === suggestFD) return -{{{ cDefine('EINVAL') }}};
    var taken = FS.getStream(suggestFD);
    if (taken) FS.close(taken);
    return twDupStream(old, suggestFD);
  },
});
