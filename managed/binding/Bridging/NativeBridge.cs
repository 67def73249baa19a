using System;
using System.Runtime.InteropServices;

namespace Kestavo.Bridging {
	// The native bridge's exports that managed code calls.
	static class NativeBridge {
		public const uint NoWrapper = 0xFFFFFFFF;

		[DllImport ("__Internal")]
		public static extern IntPtr bridge_runtime_initialize ();

		[DllImport ("__Internal")]
		public static extern uint bridge_find_protocol_wrapper_type (uint protocolType);

		[DllImport ("__Internal")]
		public static extern byte bridge_class_is_user_type (IntPtr cls);
	}
}
