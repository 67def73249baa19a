using System;
using System.Runtime.InteropServices;

namespace Kestavo {
	// The C library's realpath: every symbolic link, "." and ".." resolved, as the file system
	// sees the path now; and what is at a path.
	public static class RealPath {
		[DllImport ("libc", EntryPoint = "realpath", SetLastError = true)]
		static extern IntPtr realpath (byte [] path, IntPtr resolved);

		// The process's free, the one realpath's malloc pairs with: "libc" would bind glibc's own
		// even where another allocator (a sanitizer's, say) serves malloc.
		[DllImport ("__Internal", EntryPoint = "free")]
		static extern void free (IntPtr memory);

		[DllImport ("libc", EntryPoint = "stat", SetLastError = true)]
		static extern int stat (byte [] path, byte [] buffer);

		// True when the path names a regular file (following links, as a canonical path has none).
		public static bool IsRegularFile (string path)
		{
			return Mode (path) == RegularFile;
		}

		// True when the path names a directory, following links.
		public static bool IsDirectory (string path)
		{
			return Mode (path) == Directory;
		}

		// True when anything is at the path, following links.
		public static bool Exists (string path)
		{
			return Mode (path) != Missing;
		}

		const uint Missing = 0;
		const uint RegularFile = 0x8000;
		const uint Directory = 0x4000;

		// The type bits of the file's mode (stat(2), which the runtime's own File and Directory
		// would reach through a native library of their own, loaded for them), or Missing.
		static uint Mode (string path)
		{
			if (string.IsNullOrEmpty (path) || path.IndexOf ('\0') >= 0)
				return Missing;
			var status = new byte [256];  // larger than struct stat on every Linux ABI
			if (stat (System.Text.Encoding.UTF8.GetBytes (path + "\0"), status) != 0)
				return Missing;
			return BitConverter.ToUInt32 (status, 24) & 0xf000;  // st_mode on x86-64
		}

		// The canonical absolute path, or null when the path or a directory on it does not exist.
		public static string Resolve (string path)
		{
			if (string.IsNullOrEmpty (path) || path.IndexOf ('\0') >= 0)
				return null;
			byte [] utf8 = System.Text.Encoding.UTF8.GetBytes (path + "\0");
			IntPtr resolved = realpath (utf8, IntPtr.Zero);
			if (resolved == IntPtr.Zero)
				return null;
			try {
				int length = 0;
				while (Marshal.ReadByte (resolved, length) != 0)
					length++;
				var bytes = new byte [length];
				Marshal.Copy (resolved, bytes, 0, length);
				return System.Text.Encoding.UTF8.GetString (bytes);
			} finally {
				free (resolved);
			}
		}
	}
}
