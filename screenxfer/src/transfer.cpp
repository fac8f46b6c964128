#include "transfer.h"

#include "user_message.h"

namespace {

std::string_view MessageOf(ScreenFileFailure::Kind kind) {
  using Kind = ScreenFileFailure::Kind;
  using namespace user_message;
  switch (kind) {
    case Kind::kCannotOpenSource: return kCannotOpenSource;
    case Kind::kNoSuchSourceEntry: return kNoSuchSourceEntry;
    case Kind::kCannotReadSource: return kCannotReadSource;
    case Kind::kCannotOpenDestination: return kCannotOpenDestination;
    case Kind::kCannotWriteDestination: return kCannotWriteDestination;
  }
  return kCannotWriteDestination;
}

}  // namespace

std::optional<std::string_view> CopyScreenEntry(const std::string& sourceFile, std::int16_t sourceEntry,
                                                const std::string& destinationFile, std::int16_t destinationEntry) {
  ScreenFileFailure failure;
  if (TransferScreenRecord(sourceFile, sourceEntry, destinationFile, destinationEntry, &failure)) return std::nullopt;
  return MessageOf(failure.kind);
}

void ShowTransferFailure(const ScreenFileFailure& failure) {
  ShowUserMessage(MessageOf(failure.kind), failure.file, failure.reason);
}

bool TransferEntry(const std::string& sourceFile, std::int16_t sourceEntry, const std::string& destinationFile,
                   std::int16_t destinationEntry) {
  ScreenFileFailure failure;
  if (TransferScreenRecord(sourceFile, sourceEntry, destinationFile, destinationEntry, &failure)) return true;
  ShowTransferFailure(failure);
  return false;
}
