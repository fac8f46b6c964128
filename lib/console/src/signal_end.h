#pragma once
// How a program ends as a signal would end it, each system its own way (signal_end_*.cpp): the
// status a shell then sees is 128 + the signal's number on both.

[[noreturn]] void EndAsSignalled(int signalNumber);
