using System;
using System.Collections.Generic;
using System.Text;

namespace Kestavo {
	// The local path that a file: URL names, read the way the web view reads it: query and
	// fragment dropped, percent escapes decoded as UTF-8.
	public static class FileUrl {
		// The scheme in lower case, or null when the text does not start with one.
		public static string SchemeOf (string url)
		{
			if (string.IsNullOrEmpty (url))
				return null;
			int colon = url.IndexOf (':');
			if (colon <= 0 || !IsAsciiLetter (url [0]))
				return null;
			for (int i = 1; i < colon; i++) {
				char c = url [i];
				if (!IsAsciiLetter (c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
					return null;
			}
			return url.Substring (0, colon).ToLowerInvariant ();
		}

		// False, with the reason, when the text is no file: URL of an absolute local path.
		public static bool TryGetPath (string url, out string path, out string problem)
		{
			path = null;
			if (string.IsNullOrWhiteSpace (url)) {
				problem = "the address is empty";
				return false;
			}
			foreach (char c in url) {
				if (c <= ' ' || c == 0x7f) {
					problem = "the address holds a space or control character";
					return false;
				}
			}
			string scheme = SchemeOf (url);
			if (scheme == null) {
				problem = "the address has no scheme";
				return false;
			}
			if (scheme != "file") {
				problem = "the scheme '" + scheme + "' is not local";
				return false;
			}
			string rest = url.Substring (scheme.Length + 1);
			int end = rest.IndexOfAny (new [] { '?', '#' });
			if (end >= 0)
				rest = rest.Substring (0, end);
			string encodedPath;
			if (rest.StartsWith ("//", StringComparison.Ordinal)) {
				int slash = rest.IndexOf ('/', 2);
				string host = slash < 0 ? rest.Substring (2) : rest.Substring (2, slash - 2);
				if (host.Length != 0 && !string.Equals (host, "localhost", StringComparison.OrdinalIgnoreCase)) {
					problem = "the file is on another host ('" + host + "')";
					return false;
				}
				encodedPath = slash < 0 ? string.Empty : rest.Substring (slash);
			} else {
				encodedPath = rest;
			}
			if (!encodedPath.StartsWith ("/", StringComparison.Ordinal)) {
				problem = "the address names no absolute path";
				return false;
			}
			return TryDecode (encodedPath, out path, out problem);
		}

		static readonly UTF8Encoding StrictUtf8 = new UTF8Encoding (false, true);

		static bool TryDecode (string encoded, out string decoded, out string problem)
		{
			decoded = null;
			var bytes = new List<byte> (encoded.Length);
			try {
				int i = 0;
				while (i < encoded.Length) {
					if (encoded [i] != '%') {
						int next = encoded.IndexOf ('%', i);
						if (next < 0)
							next = encoded.Length;
						bytes.AddRange (StrictUtf8.GetBytes (encoded.Substring (i, next - i)));
						i = next;
						continue;
					}
					int high = i + 1 < encoded.Length ? HexValue (encoded [i + 1]) : -1;
					int low = i + 2 < encoded.Length ? HexValue (encoded [i + 2]) : -1;
					if (high < 0 || low < 0) {
						problem = "the address has a broken percent escape";
						return false;
					}
					bytes.Add ((byte) (high * 16 + low));
					i += 3;
				}
				decoded = StrictUtf8.GetString (bytes.ToArray ());
			} catch (ArgumentException) {
				problem = "the path is not UTF-8 text";
				return false;
			}
			if (decoded.IndexOf ('\0') >= 0) {
				decoded = null;
				problem = "the path holds a NUL character";
				return false;
			}
			problem = null;
			return true;
		}

		static int HexValue (char c)
		{
			if (c >= '0' && c <= '9')
				return c - '0';
			if (c >= 'a' && c <= 'f')
				return c - 'a' + 10;
			if (c >= 'A' && c <= 'F')
				return c - 'A' + 10;
			return -1;
		}

		static bool IsAsciiLetter (char c)
		{
			return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
		}
	}
}
