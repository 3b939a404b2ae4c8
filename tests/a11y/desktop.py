# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A private desktop for assistive-technology runs: Xvfb, a D-Bus session of
# its own, the AT-SPI bus and, if asked, openbox; every process is stopped by
# its id when the desktop closes.

import os
import shutil
import signal
import subprocess
import tempfile
import time

SESSION_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class Desktop:
    """Use as a context manager; env is the environment for its clients."""

    def __init__(self, display, window_manager=False, prefix="trevane-a11y-"):
        self.display = display
        self.window_manager = window_manager
        self.prefix = prefix
        self.processes = []
        self.env = None
        self.folder = None

    def start(self, command, env=None, **options):
        process = subprocess.Popen(command, env=env or self.env, **options)
        self.processes.append(process)
        return process

    def __enter__(self):
        try:
            self._open()
        except BaseException:
            self.close()
            raise
        return self

    def _open(self):
        self.folder = tempfile.mkdtemp(prefix=self.prefix)
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                     "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.env.update({
            "XDG_RUNTIME_DIR": runtime,
            "HOME": self.folder,
            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
            "XDG_CACHE_HOME": os.path.join(self.folder, "cache"),
            "XDG_DATA_HOME": os.path.join(self.folder, "data"),
            "NO_AT_BRIDGE": "0",
            "GTK_A11Y": "atspi",
            "LANG": "fr_FR.UTF-8" if _has_locale("fr_FR.utf8") else "C.UTF-8",
        })

        self._start_display()

        config = os.path.join(self.folder, "session.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write(SESSION_CONFIG.format(folder=self.folder))
        bus = self.start(["dbus-daemon", f"--config-file={config}", "--nofork",
                          "--print-address=1"], stdout=subprocess.PIPE, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()

        # The accessibility bus, and the registry on it, started at once
        # rather than on a client's first request.
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                   stderr=subprocess.DEVNULL)
        _wait_for(lambda: self._bus_has("org.a11y.Bus"), "the AT-SPI bus")
        if self.window_manager:
            self.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
            # A window mapped before the manager holds the screen is never
            # given the focus: wait until it says it manages the screen.
            _wait_for(self._window_manager_ready, "openbox")

    def _start_display(self):
        screen = ["-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"]
        if self.display:
            number = self.display.lstrip(":")
            self.start(["Xvfb", self.display] + screen, stderr=subprocess.DEVNULL)
            _wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{number}"), "Xvfb")
        else:
            # Xvfb picks a free display and writes its number to the pipe.
            reading, writing = os.pipe()
            self.start(["Xvfb", "-displayfd", str(writing)] + screen, pass_fds=(writing,),
                       stderr=subprocess.DEVNULL)
            os.close(writing)
            with os.fdopen(reading) as pipe:
                number = pipe.readline().strip()
            if not number:
                raise RuntimeError("Xvfb did not start")
            self.display = f":{number}"
        self.env["DISPLAY"] = self.display

    def _window_manager_ready(self):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                env=self.env, capture_output=True, text=True, check=False)
        return "window id #" in result.stdout

    def _bus_has(self, name):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
            env=self.env, capture_output=True, text=True, check=False)
        return "boolean true" in result.stdout

    def stop(self, process, timeout=5):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def close(self):
        # Last started, first stopped: clients before their buses and display.
        # The bus launcher stops the registry and the accessibility bus it
        # started when it goes.
        for process in reversed(self.processes):
            self.stop(process)
        self.processes.clear()
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
            self.folder = None

    def __exit__(self, *exception):
        self.close()


def _has_locale(name):
    result = subprocess.run(["locale", "-a"], capture_output=True, text=True, check=False)
    return name in result.stdout.split()


def _wait_for(condition, what, timeout=20):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError(f"{what} did not start within {timeout} s")
        time.sleep(0.05)
