#pragma once
// A write past the system's file size limit must fail and be undone, not end the program halfway
// through a record. POSIX systems end it with SIGXFSZ unless that is ignored; Windows has no such
// signal, and the write fails there with an error of its own.

void FailWritesPastFileSizeLimit();
