#pragma once

// Connects the base screens' request wrapper to the data server: installs PostUrlRequest
// as the channel of DataServerRequestHook. Done once at launch, before any screen asks.
namespace DataServerChannel {

void install();

} // namespace DataServerChannel
