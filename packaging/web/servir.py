#!/usr/bin/env python3
"""Usage: servir.py DIR [PORT]
Serves the web build's folder on this machine alone (127.0.0.1), as any
static host would, and says the address to open; port 0 takes any free one.
Ends with Ctrl+C."""
import functools
import http.server
import sys


class Pagina(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def end_headers(self):
        # a host's usual caching is the service worker's business, not the browser's
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, formato, *args):
        pass


def servidor(pasta, porta=0, pagina=Pagina):
    """The server of pasta on 127.0.0.1:porta, not yet serving; pagina, a
    subclass of Pagina, answers its requests."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", porta),
                                           functools.partial(pagina, directory=pasta))


def main():
    pasta = sys.argv[1]
    porta = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    s = servidor(pasta, porta)
    print(f"Snackit: abra http://127.0.0.1:{s.server_address[1]}/ no navegador "
          "(Ctrl+C encerra)", flush=True)
    try:
        s.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
