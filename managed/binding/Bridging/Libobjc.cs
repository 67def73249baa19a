using System;
using System.Runtime.InteropServices;
using System.Text;

namespace Kestavo.Bridging {
	// The Objective-C runtime functions that managed code calls. "__Internal" resolves them in
	// the executable and the libraries it links.
	public static class Libobjc {
		[DllImport ("__Internal")]
		public static extern IntPtr objc_getClass (string name);

		[DllImport ("__Internal")]
		public static extern IntPtr sel_registerName (string name);

		// The bridge's export: the GNU runtime's object_getClass is an inline function.
		[DllImport ("__Internal", EntryPoint = "bridge_object_get_class")]
		public static extern IntPtr object_getClass (IntPtr obj);

		[DllImport ("__Internal")]
		public static extern IntPtr class_getSuperclass (IntPtr cls);

		[DllImport ("__Internal", EntryPoint = "class_getName")]
		static extern IntPtr class_getName_native (IntPtr cls);

		[DllImport ("__Internal", EntryPoint = "protocol_getName")]
		static extern IntPtr protocol_getName_native (IntPtr protocol);

		public static string ClassName (IntPtr cls)
		{
			return cls == IntPtr.Zero ? null : Utf8.FromNative (class_getName_native (cls));
		}

		public static string ProtocolName (IntPtr protocol)
		{
			return protocol == IntPtr.Zero ? null : Utf8.FromNative (protocol_getName_native (protocol));
		}
	}

	// NUL-terminated UTF-8 text in native memory.
	public static class Utf8 {
		public static string FromNative (IntPtr text)
		{
			if (text == IntPtr.Zero)
				return null;
			int length = 0;
			while (Marshal.ReadByte (text, length) != 0)
				length++;
			var bytes = new byte [length];
			Marshal.Copy (text, bytes, 0, length);
			return Encoding.UTF8.GetString (bytes);
		}

		// A NUL-terminated copy; free it with Marshal.FreeHGlobal.
		public static IntPtr ToNative (string text)
		{
			var bytes = Encoding.UTF8.GetBytes (text);
			IntPtr copy = Marshal.AllocHGlobal (bytes.Length + 1);
			Marshal.Copy (bytes, 0, copy, bytes.Length);
			Marshal.WriteByte (copy, bytes.Length, 0);
			return copy;
		}
	}
}
