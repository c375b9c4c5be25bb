#!/usr/bin/env python3
"""Sends one request to a running Trelvik started with TRELVIK_REMOTE=SOCKET and prints its answer:
  trelvik-remote.py SOCKET command NAME   run a command of the command bar by name
  trelvik-remote.py SOCKET tab NAME       show a tab of the command bar
  trelvik-remote.py SOCKET rect NAME      print "x y width height" of a shown widget or window
  trelvik-remote.py SOCKET modal          print the title of the modal window in front, or "none"
  trelvik-remote.py SOCKET dismiss        close the modal window in front as Escape does
Exits 1 when the answer starts with "error" or the program does not answer within 10 seconds."""
import socket
import sys
import time


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    path, request = sys.argv[1], " ".join(sys.argv[2:])
    deadline = time.monotonic() + 10
    while True:
        try:
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.settimeout(10)
            s.connect(path)
            break
        except OSError:
            if time.monotonic() > deadline:
                print("error: no program answers on " + path, file=sys.stderr)
                return 1
            time.sleep(0.2)
    with s:
        s.sendall((request + "\n").encode())
        answer = b""
        while not answer.endswith(b"\n"):
            chunk = s.recv(4096)
            if not chunk:
                break
            answer += chunk
    text = answer.decode("utf-8", "replace").strip()
    print(text)
    return 1 if text.startswith("error") or not text else 0


if __name__ == "__main__":
    sys.exit(main())
