using System;
using System.Collections.Generic;
using System.Text;

namespace Kestavo {
	// Our own strict reading of a file: URL's text, to set beside the toolkit's: it accepts only
	// what can be read one way. Refused: any scheme but "file" in lower case, a host other than
	// none or "localhost", a relative path, ';' (the toolkit's parameters), '?' and '#', broken
	// escapes, escapes of '/' (%2F) or NUL (%00), and text that is not UTF-8 once decoded.
	public static class FileUrl {
		public const string Scheme = "file";
		public const string LocalHost = "localhost";

		// The file: URL of an absolute path, every byte but letters, digits, "-._~" and '/'
		// escaped, so that it reads one way (a ';' or '#' in a directory name included).
		public static string FromPath (string path)
		{
			if (path == null)
				throw new ArgumentNullException (nameof (path));
			if (!path.StartsWith ("/", StringComparison.Ordinal))
				throw new ArgumentException ("'" + path + "' is not an absolute path.", nameof (path));
			var url = new StringBuilder ("file://");
			foreach (byte b in StrictUtf8.GetBytes (path)) {
				char c = (char) b;
				if (IsAsciiLetter (c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' || c == '/')
					url.Append (c);
				else
					url.Append ('%').Append (b.ToString ("X2"));
			}
			return url.ToString ();
		}

		// The scheme as written, or null when the text does not start with one.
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
			return url.Substring (0, colon);
		}

		// False, with the reason, when the text is no file: URL of an absolute local path that
		// reads one way only.
		public static bool TryGetPath (string url, out string path, out string problem)
		{
			path = null;
			if (string.IsNullOrEmpty (url)) {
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
			if (scheme != Scheme) {
				problem = string.Equals (scheme, Scheme, StringComparison.OrdinalIgnoreCase)
					? "the scheme '" + scheme + "' is not written in lower case"
					: "the scheme '" + scheme + "' is not local";
				return false;
			}
			string rest = url.Substring (scheme.Length + 1);
			int special = rest.IndexOfAny (new [] { ';', '?', '#' });
			if (special >= 0) {
				problem = "the address holds '" + rest [special] + "', which the web view reads apart from the path";
				return false;
			}
			string encodedPath;
			if (rest.StartsWith ("//", StringComparison.Ordinal)) {
				int slash = rest.IndexOf ('/', 2);
				string host = slash < 0 ? rest.Substring (2) : rest.Substring (2, slash - 2);
				if (host.Length != 0 && host != LocalHost) {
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
					byte value = (byte) (high * 16 + low);
					if (value == 0) {
						problem = "the path holds an escaped NUL (%00)";
						return false;
					}
					if (value == '/') {
						problem = "the path holds an escaped '/' (%2F)";
						return false;
					}
					bytes.Add (value);
					i += 3;
				}
				decoded = StrictUtf8.GetString (bytes.ToArray ());
			} catch (ArgumentException) {
				problem = "the path is not UTF-8 text";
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
