# SPDX-FileCopyrightText: 2027 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Speech-dispatcher's Python client with none of a message's events lost, for
# the Orca of the screen-reader runs.
#
# The client's speak() learns a message's id from the server's reply, and only
# then files the message's callback: an event that comes in between is
# dropped (the client's own comment says so). Orca reads a page in Say All one
# piece at a time, and goes on to the next piece at the end of the last one.
# The dummy output ends a message at once, so that on a busy machine that end
# came first, now and then: Orca waited for it for good, and stayed in Say All
# for the rest of the run, where it never switches to focus mode, takes the
# pupil's letters for its own commands, and says none of the boxes.

import collections

import speechd.client

# How many messages without a callback have their events kept: Orca files a
# callback at once or never.
KEPT = 64


class KeepingHandler(speechd.client._CallbackHandler):  # noqa: SLF001 - the one to mend
    """Keeps the events of the latest messages that have no callback yet,
    and hands them to the callback when it is filed."""

    def __init__(self, client_id):
        super().__init__(client_id)
        self._early = collections.OrderedDict()

    def __call__(self, msg_id, client_id, type, **kwargs):  # noqa: A002 - the client's names
        with self._lock:
            if client_id == self._client_id and msg_id not in self._callbacks:
                self._early.setdefault(msg_id, []).append((type, kwargs))
                while len(self._early) > KEPT:
                    self._early.popitem(last=False)
                return
        super().__call__(msg_id, client_id, type, **kwargs)

    def add_callback(self, msg_id, callback, event_types):
        with self._lock:
            self._callbacks[msg_id] = (callback, event_types)
            for type, kwargs in self._early.pop(msg_id, []):  # noqa: A001
                if event_types is None or type in event_types:
                    callback(type, **kwargs)
                if type in (speechd.client.CallbackType.END, speechd.client.CallbackType.CANCEL):
                    del self._callbacks[msg_id]
                    break


def install():
    """Every client made from now on keeps its early events."""
    speechd.client._CallbackHandler = KeepingHandler  # noqa: SLF001
