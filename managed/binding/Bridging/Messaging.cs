using System;
using System.Runtime.InteropServices;

namespace Kestavo.Bridging {
	[StructLayout (LayoutKind.Sequential)]
	public struct ObjCSuper {
		public IntPtr Receiver;
		public IntPtr SuperClass;  // where the method lookup starts
	}

	// Typed forms of the message-send functions, which the executable exports.
	public static class Messaging {
		const string Send = "objc_msgSend";
		const string SendSuper = "objc_msgSendSuper";

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern IntPtr IntPtr_objc_msgSend (IntPtr receiver, IntPtr selector);

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern IntPtr IntPtr_objc_msgSend_IntPtr (IntPtr receiver, IntPtr selector, IntPtr arg1);

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern IntPtr IntPtr_objc_msgSend_IntPtr_IntPtr (IntPtr receiver, IntPtr selector, IntPtr arg1, IntPtr arg2);

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern void void_objc_msgSend (IntPtr receiver, IntPtr selector);

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern void void_objc_msgSend_IntPtr (IntPtr receiver, IntPtr selector, IntPtr arg1);

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern byte byte_objc_msgSend_IntPtr (IntPtr receiver, IntPtr selector, IntPtr arg1);

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern UIntPtr UIntPtr_objc_msgSend (IntPtr receiver, IntPtr selector);

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern byte byte_objc_msgSend_UIntPtr (IntPtr receiver, IntPtr selector, UIntPtr arg1);

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern UIntPtr UIntPtr_objc_msgSend_UIntPtr (IntPtr receiver, IntPtr selector, UIntPtr arg1);

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern byte byte_objc_msgSend_IntPtr_UIntPtr_UIntPtr (IntPtr receiver, IntPtr selector, IntPtr arg1, UIntPtr arg2, UIntPtr arg3);

		[DllImport ("__Internal", EntryPoint = SendSuper)]
		public static extern IntPtr IntPtr_objc_msgSendSuper (ref ObjCSuper super, IntPtr selector);

		[DllImport ("__Internal", EntryPoint = SendSuper)]
		public static extern IntPtr IntPtr_objc_msgSendSuper_IntPtr (ref ObjCSuper super, IntPtr selector, IntPtr arg1);

		[DllImport ("__Internal", EntryPoint = Send)]
		public static extern void void_objc_msgSend_IntPtr_IntPtr_Double (IntPtr receiver, IntPtr selector, IntPtr arg1, IntPtr arg2, double arg3);

		[DllImport ("__Internal", EntryPoint = SendSuper)]
		public static extern IntPtr IntPtr_objc_msgSendSuper_IntPtr_IntPtr (ref ObjCSuper super, IntPtr selector, IntPtr arg1, IntPtr arg2);

		[DllImport ("__Internal", EntryPoint = SendSuper)]
		public static extern byte byte_objc_msgSendSuper_IntPtr (ref ObjCSuper super, IntPtr selector, IntPtr arg1);
	}

	// Selectors the binding sends, registered once.
	static class Selectors {
		public static readonly IntPtr Alloc = Libobjc.sel_registerName ("alloc");
		public static readonly IntPtr Init = Libobjc.sel_registerName ("init");
		public static readonly IntPtr InitWithCoder = Libobjc.sel_registerName ("initWithCoder:");
		public static readonly IntPtr Retain = Libobjc.sel_registerName ("retain");
		public static readonly IntPtr Release = Libobjc.sel_registerName ("release");
		public static readonly IntPtr RetainCount = Libobjc.sel_registerName ("retainCount");
		public static readonly IntPtr IsKindOfClass = Libobjc.sel_registerName ("isKindOfClass:");
		public static readonly IntPtr ConformsToProtocol = Libobjc.sel_registerName ("conformsToProtocol:");
		public static readonly IntPtr PerformSelectorWithObjectAfterDelay = Libobjc.sel_registerName ("performSelector:withObject:afterDelay:");
	}
}
